#include "Flash.h"

#include "DeviceCommands.h"
#include "Drivers/Common/FirmwareFiles.h"
#include "HexDownload.h"
#include "Platform/WaitCursor.h"

#include <thread>

namespace omvi::quellar
{
namespace
{

constexpr uint16_t kFlashWriterResource = 178;

/// The sensor's download mode, for as long as this lives.
class CFlash
{
public:
    explicit CFlash(Connection& connection) : m_connection{connection} { ReadInfo(); }
    CFlash(const CFlash&) = delete;

    ~CFlash()
    {
        if (m_isReady.has_value())
            m_connection.Channel().SendCommand(kRunMode.Leave());
    }

    bool Program(std::string_view text, Mode kind)
    {
        if (!m_isReady.value_or(false) || !DownloadHexText(m_connection, kind, text))
            return false;
        std::this_thread::sleep_for(std::chrono::seconds{2});
        return true;
    }

private:
    /// The sensor is used to the whole dialogue before a download, though only its flash state matters here.
    void ReadInfo()
    {
        UsbChannel& channel = m_connection.Channel();
        if (!Probe(channel))
            return;
        m_isReady = QueryFlashState(channel);
        if (!m_isReady.value_or(false) || ReadInfoSections(channel))
            ReadVersion(channel);
    }

    Connection& m_connection;
    /// Nothing when the sensor has not said.
    std::optional<bool> m_isReady;
};

} // namespace

bool FlashInfoSection(Connection& connection, const InfoSections& sections, size_t section)
{
    const std::string_view flashWriter = AsText(EmbeddedFirmware(kFlashWriterResource));
    if (flashWriter.empty())
        return false;
    const WaitCursor waiting;
    CFlash flash{connection};
    return flash.Program(flashWriter, kLoaderProgramMode) &&
           flash.Program(sections.WriteInfoSectionHex(section), kFlashDataMode);
}

} // namespace omvi::quellar
