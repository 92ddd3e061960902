#pragma once

#if !defined(_WIN32)
#define QMNET_API
#elif defined(QmNet2_EXPORTS)
#define QMNET_API __declspec(dllexport)
#else
#define QMNET_API __declspec(dllimport)
#endif
