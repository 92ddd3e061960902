#pragma once

#define IDD_CONFIG 133
#define IDC_HOST_FOLDER 1000
#define IDC_BROWSE 1001
