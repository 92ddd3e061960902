#pragma once

#include "Browser.h"
#include "Medium.h"

#include <map>

// What the program writes into the pages.

namespace omvi::discstart
{

/// By the id of their element.
using CustomTexts = std::map<std::string, std::string>;

/// Shows the stored folders, on the pages that have fields for them.
void FillFolderFields(Browser& browser, const Medium& medium, const std::string& url);

/// Gives the elements with "murmel_id" and "murmel_module" their texts from VANTIRO's text server.
void FillHostTexts(Browser& browser);

void FillCustomTexts(Browser& browser, const CustomTexts& texts);

/// If the link is one for choosing a folder: asks for the folder, stores it, shows it and returns true.
bool FollowFolderLink(Browser& browser, const Medium& medium, HWND owner, const std::string& link);

} // namespace omvi::discstart
