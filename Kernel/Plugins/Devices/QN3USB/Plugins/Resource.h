#pragma once

#include "Common/Plugin/PluginTextIds.h"

#define IDI_PLUGIN 1
#define IDS_OLE_FAILED 100
#define IDS_PLUGIN_COUNT 2000
#define IDS_APPLICATION_TITLE 57344
