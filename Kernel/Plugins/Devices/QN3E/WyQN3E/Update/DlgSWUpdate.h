#pragma once

#include "Control/QN3E_API.h"
#include "Update/OfferView.h"
#include "VerbContext.h"

#include "Platform/Dialog.h"

namespace omvi
{

/// Shows what an update image offers for the device, and runs the updates that the user chooses. The session with the
/// device lasts as long as this object.
class CDlgSWUpdate : public Dialog
{
public:
    CDlgSWUpdate(VerbContext& context, std::string imageFile);

private:
    void OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    void OnCommand(int controlId, int notification) override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void AddTabs() const;
    int CurrentTab() const;
    void OpenSession();
    void ChangeSWUpdateMode();

    void OnStart();
    void SetRunning(bool running);
    void RunUpdate();
    /// Until the update has ended in whatever way. False, with the dialog closed, unless it has succeeded.
    bool FollowUpdate();
    void RecordUpdate(const std::string& versionName);
    void OnShowLog();

    /// For what leaves the session useless: tells the user and closes the dialog. Returns false.
    bool Abort(UINT textId, const std::string& details = {});

    VerbContext& m_context;
    std::string m_imageFile;
    CQN3E_API m_api;
    OfferView m_offer;
    std::optional<std::string> m_protocolFile;
    bool m_running = false;
};

} // namespace omvi
