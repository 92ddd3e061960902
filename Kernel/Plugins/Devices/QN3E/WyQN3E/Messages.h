#pragma once

#include "Common/Plugin/PluginTexts.h"

namespace omvi
{

/// The texts of the module "WyQN3E".
const PluginTexts& Texts();

/// A text in the user's language.
std::string Text(UINT id);

/// A text of the program's own string table, for what is never translated.
std::string OwnText(UINT id);

void ShowMessage(HWND owner, UINT textId, UINT icon, const std::string& details = {});
void ShowError(HWND owner, UINT textId, const std::string& details = {});

/// These show an error and return `result`, so that a caller can tell the user and fail in one step.
HRESULT ShowErrorText(HRESULT result, UINT textId, HWND owner, const std::string& details = {});
HRESULT ShowMessageText(HRESULT result, const std::string& text, HWND owner);

/// True for Yes.
bool Ask(HWND owner, const std::string& question, UINT icon = MB_ICONQUESTION);

} // namespace omvi
