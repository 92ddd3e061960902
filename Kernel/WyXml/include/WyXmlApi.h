#pragma once

#ifdef WyXml_EXPORTS
#define WYXML_API __declspec(dllexport)
#else
#define WYXML_API __declspec(dllimport)
#endif
