#pragma once

#include "Platform/Library.h"
#include "TwainCapabilitySet.h"
#include "TwainDevice.h"
#include "TwainProgressDialog.h"

namespace omvi
{

/// A TWAIN 1.7 data source: checks each triplet against the state and has the capability set and the device answer it.
/// Acquiring dispatches messages, so one triplet can arrive in the middle of another.
class CTwainDSApp
{
public:
    /// Takes the identity from the module's string table.
    CTwainDSApp();
    CTwainDSApp(const CTwainDSApp&) = delete;
    virtual ~CTwainDSApp() = default;

    TW_UINT16 Dispatch(const TW_IDENTITY* origin, TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, void* data);

    virtual CTwainCapabilitySet& GetCapabilitySet() = 0;
    virtual CTwainDevice& GetDevice() = 0;
    CTwainProgressDialog& Progress() { return m_progress; }
    std::string ProductName() const { return m_ownIdentity.ProductName; }

    /// Only an enabled source that has no image ready yet says so.
    void NotifyXferReady();
    void NotifyCloseRequest();

private:
    /// The numbers are TWAIN's.
    enum State
    {
        kLoaded = 3,
        kOpen,
        kEnabled,
        kTransferReady,
        kTransferring
    };

    struct Request
    {
        const TW_IDENTITY* origin;
        TW_UINT32 group;
        TW_UINT16 type;
        TW_UINT16 message;
        void* data;

        bool Is(TW_UINT16 controlType, TW_UINT16 controlMessage) const
        {
            return group == DG_CONTROL && type == controlType && message == controlMessage;
        }
    };

    struct Triplet;
    static const Triplet kTriplets[];

    static void StopTimer(UINT_PTR timer) { KillTimer(nullptr, timer); }

    Outcome Route(const Request& request);
    bool IsForeign(const TW_IDENTITY* origin) const;
    TW_UINT16& ConditionCodeOf(const TW_IDENTITY* origin);

    // TwainDSApp.cpp: opening, enabling and their ends.
    Outcome OnIdentity(const Request& request, TW_IDENTITY& identity);
    Outcome OnStatus(const Request& request, TW_STATUS& status);
    Outcome OnOpenSource(const Request& request, TW_IDENTITY& identity);
    Outcome OnCloseSource();
    Outcome EnableSource(const Request& request, TW_USERINTERFACE& userInterface);
    Outcome DisableSource();
    bool CanOpen();
    bool LoadSourceManager();
    void Notify(TW_UINT16 message);

    // Negotiation.cpp
    Outcome OnCapability(const Request& request, TW_CAPABILITY& capability);
    Outcome OnSetupFileXfer(const Request& request, TW_SETUPFILEXFER& setup);
    Outcome OnImageLayout(const Request& request, TW_IMAGELAYOUT& layout);
    Outcome OnXferGroup(const Request& request, TW_UINT32& group);
    Outcome SetCapability(const TW_CAPABILITY& capability);
    Outcome SetFileSetup(TW_SETUPFILEXFER& setup);
    Outcome ResetFileSetup(TW_SETUPFILEXFER& setup);

    // Transfers.cpp
    Outcome GetSetupMemXfer(const Request& request, TW_SETUPMEMXFER& sizes);
    Outcome GetImageInfo(const Request& request, TW_IMAGEINFO& info);
    Outcome OnNativeXfer(const Request& request, TW_HANDLE& dib);
    Outcome OnMemXfer(const Request& request, TW_IMAGEMEMXFER& transfer);
    Outcome OnFileXfer();
    Outcome OnPendingXfers(const Request& request, TW_PENDINGXFERS& pending);
    TW_UINT16 EndXfer();
    void EndXferTransferring();
    void ResetXfers();
    TW_UINT16 GetPendingCount();
    void RestartXferCount();

    State m_state = kLoaded;
    TW_IDENTITY m_ownIdentity;
    std::optional<TW_IDENTITY> m_appIdentity;
    TW_UINT16 m_conditionCode = TWCC_SUCCESS;
    /// Kept apart, so that a second application neither reads nor clears the first one's.
    TW_UINT16 m_foreignConditionCode = TWCC_SUCCESS;

    Library m_managerLibrary;
    DSMENTRYPROC m_managerEntry = nullptr;
    Owner<UINT_PTR, StopTimer> m_timer;
    CTwainProgressDialog m_progress;

    /// How many more images the application wants; negative for any number.
    int m_pendingXfers = 0;
    std::string m_fileName;
    bool m_acquiring = false;
};

} // namespace omvi
