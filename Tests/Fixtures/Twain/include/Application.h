#pragma once

#include "Platform/GlobalBlock.h"
#include "Platform/Library.h"
#include "Simulators/AcquisitionLibraries/Installation.h"
#include "Simulators/SourceManager/SourceManager.h"
#include "Tests/Support/MessageBoxLog.h"

#include <gmock/gmock.h>

namespace omvi
{

/// A return code with the condition code that DAT_STATUS reports after it.
using Result = std::pair<int, int>;

inline constexpr Result kOk{TWRC_SUCCESS, TWCC_SUCCESS};
inline constexpr Result kDone{TWRC_XFERDONE, TWCC_SUCCESS};
inline constexpr Result kCheckStatus{TWRC_CHECKSTATUS, TWCC_SUCCESS};

constexpr Result Failure(int conditionCode)
{
    return {TWRC_FAILURE, conditionCode};
}

/// Copies a source's libraries into a folder, and the source itself under a name.
void InstallSource(const std::string& source, const std::string& path);

/// The rows of a packed 8-bit DIB, top row first and without padding.
std::string PixelsOfDib(HGLOBAL dib);

/// A TWAIN application with a freshly loaded intraoral source, under the recording source manager.
class Application : public testing::Test
{
protected:
    static constexpr TW_UINT32 kSourceId = 77;

    Application();
    ~Application() override;

    void Load(const std::string& source);

    Result Call(TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, void* data);
    Result Control(TW_UINT16 type, TW_UINT16 message, void* data) { return Call(DG_CONTROL, type, message, data); }
    Result Image(TW_UINT16 type, void* data) { return Call(DG_IMAGE, type, MSG_GET, data); }

    Result Open();
    Result Close() { return Control(DAT_IDENTITY, MSG_CLOSEDS, nullptr); }
    Result Enable(bool showUserInterface = false);
    Result Disable() { return Control(DAT_USERINTERFACE, MSG_DISABLEDS, nullptr); }
    /// The count that the message gives; -1 when it fails.
    int Pending(TW_UINT16 message);

    /// A container as text: "7.5", "'text'", "[1 2]", "{1 2} current 2 default 1" or "1..6 by 1 current 2 default 1".
    std::string Query(TW_UINT16 capability, TW_UINT16 message = MSG_GETCURRENT);
    Result Set(TW_UINT16 capability, TW_UINT16 containerType, ByteView container);
    Result SetOne(TW_UINT16 capability, TW_UINT16 itemType, double value);
    Result SetFile(const std::string& path, TW_UINT16 format = TWFF_BMP);

    std::string NativePixels();

    /// Runs the action from a message that the next take dispatches.
    void DuringNextTake(std::function<void()> action);

    /// What the source has sent to the source manager since this was last asked.
    std::vector<int> Messages();

    acquisition::Installation host;
    MessageBoxLog boxes;
    WindowHandle parent = acquisition::MakeParentWindow();
    TW_IDENTITY self{.Id = 5};
    Library manager = Library::LoadFrom(kRecordingManagerPath);
    Library source;
    DSENTRYPROC entry = nullptr;
};

} // namespace omvi
