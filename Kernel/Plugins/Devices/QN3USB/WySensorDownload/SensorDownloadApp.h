#pragma once

#include "Platform/IniFile.h"

#include <windows.h>

namespace omvi
{

/// What all downloads of a process share: the settings file, and the messages that it translates.
class CWySensorDownloadApp
{
public:
    static CWySensorDownloadApp& Instance();

    const IniFile& Settings() const { return m_settings; }
    void SetIniFile(const std::string& path) { m_settings = IniFile{path}; }

    /// The settings file's translation for the user's language, else the built-in text.
    std::string GetText(UINT id) const;
    void ShowMessage(UINT id, UINT boxType) const;

private:
    CWySensorDownloadApp();

    IniFile m_settings;
};

} // namespace omvi
