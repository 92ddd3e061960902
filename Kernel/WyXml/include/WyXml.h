#pragma once

#include "DOMDocument2.h"
#include "DOMDocument2Ex.h"
#include "TextParser.h"
#include "XPathLiteral.h"
