#pragma once

// The texts from which VANTIRO builds a plug-in's menu entry. Every plug-in has them in its string table.
#define IDS_PLUGIN_VENDOR 2001
#define IDS_PLUGIN_DESCRIPTION 2002
#define IDS_PLUGIN_FRIENDLY_NAME 2004
#define IDS_PLUGIN_TOOLTIP 2005
#define IDS_PLUGIN_MESSAGE 2006
#define IDS_PLUGIN_MENU_ENTRY 2007
