#pragma once

#if !defined(_WIN32)
#define QMNET_API
#elif defined(QMNET_BUILD)
#define QMNET_API __declspec(dllexport)
#else
#define QMNET_API __declspec(dllimport)
#endif
