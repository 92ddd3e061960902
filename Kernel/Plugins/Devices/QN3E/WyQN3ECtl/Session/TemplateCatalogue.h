#pragma once

#include "Platform/Mutex.h"
#include "QmNetData.h"

#include <map>
#include <mutex>

namespace omvi::ctl
{

/// Whether a request of this function may carry its own layout.
bool HasDescriptor(uint16_t function);

/// The packet layouts of one session, for the protocol revision that its device speaks. Any thread may use it.
class TemplateCatalogue
{
public:
    /// Begins with version 1, revision 15, unconfirmed. A file "NetApi_1_<revision>.xml" in `overrideFolder` replaces
    /// the layouts that depend on the revision.
    explicit TemplateCatalogue(std::string overrideFolder);

    /// Takes up the device's answer to the version request. An unknown revision leaves the layouts unconfirmed; one
    /// that contradicts a confirmed one throws.
    void AdoptDeviceVersion(uint16_t version, uint16_t revision);

    /// A packet to fill and send. Throws for a function without a layout.
    CQmNetData Build(uint16_t function) const;

    /// The items of a received packet: by its own descriptor, else by the layout of `function`.
    CQmNetData Decode(const CQmNetData& raw, uint16_t function) const;

private:
    void LoadTemplates(uint16_t version, uint16_t revision);
    void LoadOverrideFile(const std::string& path, uint16_t version, uint16_t revision);
    bool UseDescriptor(uint16_t function) const;
    CQmNetData LayOut(uint16_t function, bool descriptor) const;

    std::string m_overrideFolder;
    mutable Mutex m_mutex;
    std::map<uint16_t, std::vector<std::string>> m_templates;
    uint16_t m_version = 0;
    uint16_t m_revision = 0;
    bool m_confirmed = false;
};

} // namespace omvi::ctl
