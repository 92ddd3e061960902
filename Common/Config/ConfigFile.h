#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace omvi
{

class CDOMDocument2Ex;

/// `config.xml`, which the plug-ins share between their processes. It is only touched under its lock file, and is
/// created with an empty `CONFIG` root when missing. The calling thread must have initialised COM.
class ConfigFile
{
public:
    /// Changes the document and says whether it is to be saved. The lock is held meanwhile: it must not wait.
    using Edit = std::function<bool(CDOMDocument2Ex&)>;

    explicit ConfigFile(std::string path, std::chrono::milliseconds lockLimit = std::chrono::seconds{5})
        : m_path{std::move(path)}, m_lockLimit{lockLimit}
    {
    }

    /// For reading. False without a path or the lock, and for a file that is not XML.
    bool Load(CDOMDocument2Ex& document) const;

    /// Loads, edits and saves under one lock, so that nobody else's change is lost. True when the file was saved.
    bool Change(const Edit& edit) const;

private:
    bool LoadOrCreate(CDOMDocument2Ex& document) const;

    std::string m_path;
    std::chrono::milliseconds m_lockLimit;
};

} // namespace omvi
