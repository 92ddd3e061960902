#pragma once

#include "Registry/DeviceManager.h"

#include "Platform/Dialog.h"

namespace omvi
{

/// Asks for the update image, and proposes the one that was chosen last.
class CDlgInstallSource : public Dialog
{
public:
    explicit CDlgInstallSource(CDeviceManager& devices);

    const std::string& ImageFile() const { return m_imageFile; }

private:
    void OnInitDialog() override;
    void OnCommand(int controlId, int notification) override;
    void OnBrowse();

    CDeviceManager& m_devices;
    std::string m_imageFile;
};

} // namespace omvi
