#pragma once

#include "Platform/Handle.h"

#include <string>
#include <vector>

namespace omvi::acquisition
{

/// A program folder of VANTIRO for one test: the program, the three stand-ins and the real QmUtil.
class Installation
{
public:
    Installation();

    const std::string& Folder() const { return m_folder; }

    /// Makes it the one that an hxlink.dll in `bridgeFolder` uses and that VANTIRO's class registration names.
    void Register(const std::string& bridgeFolder) const;

    /// See Script.h.
    void Tell(const std::string& key, const std::string& value) const;
    void Tell(const std::string& key, int value) const { Tell(key, std::to_string(value)); }

    /// Sets section AutoPost of vantiro.ini to these lines.
    void SetAutoPost(const std::string& lines) const;

    /// The calls since this was last asked, those that begin with `prefix`.
    std::vector<std::string> TakeCalls(const std::string& prefix = {}) const;

    bool IsAnyLibraryLoaded() const;

private:
    std::string m_folder;
};

/// The stand-in's take as it looks in 8 bits, top row first and without padding.
std::string ShownPhantom(int width = 48, int height = 32);

/// A hidden window, to be the parent of a take.
WindowHandle MakeParentWindow();

} // namespace omvi::acquisition
