#pragma once

#define IDI_TRAY 129

#define IDS_TITLE 1000
#define IDS_INSTALLING 1001
#define IDS_NO_HOST 1002
#define IDS_FAILED 1003
#define IDS_COMPLETED 1004
