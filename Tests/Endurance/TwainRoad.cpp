#include "Application.h"
#include "Endurance.h"

#include "Platform/File.h"
#include "Tests/Support/Worker.h"

#include <optional>

namespace omvi::endurance
{
namespace
{

// As the stand-in for the host's acquisition library takes them.
constexpr int kWidth = 48;
constexpr int kHeight = 32;
constexpr int kNoSensor = 1201;

/// The device is the host's business here, so its faults are the answers of the host's libraries.
class TwainRoad : public Application, public Road
{
protected:
    TwainRoad() { Repair(); }

    /// The source as a source manager uses it: loaded for each session and freed after it, throughout. The
    /// application's worker asks the source who it is as soon as it is loaded, and negotiates once it is open. It also
    /// offers a value that the source refuses by throwing and catching in its own code, so that what the source's
    /// runtime keeps for a thread that has thrown must be given back with the rest.
    struct AsSourceManagerUsesIt
    {
    };

    explicit TwainRoad(AsSourceManagerUsesIt) : m_worker{std::in_place} { Repair(); }

private:
    std::vector<Fault> Faults() override
    {
        const auto tell = [this](const char* key, int value) { return [=, this] { host.Tell(key, value); }; };
        return {
            {"sensor unplugged", [this] { UnplugSensor(); }},
            {"host refuses its database", tell("FDB_Open", 1)},
            {"host's library has the wrong version", tell("MC_CheckVersion", FALSE)},
            {"host's filter fails", [this] { SpoilFilter(); }},
            {"host delivers half an image", tell("PixelBytesMissing", kWidth * kHeight), {}, true},
            {"ring folder unwritable", [this] { m_blocked.emplace(host.Folder() + "QmTwain\\"); }},
            {"application's folder unwritable", {}, [this] { TransferToBlockedFolder(); }},
            {"application's buffer too small", {}, [this] { TransferToSmallBuffer(); }},
        };
    }

    void Seat(int card) override
    {
        m_exposed = false;
        host.Tell("TestCard", card);
    }

    Attempt Try(const Fault& fault) override
    {
        if (!m_keepsSource)
            Load("QmTwainIntraoralDS.ds");
        if (m_worker)
            m_worker->Do([this] { AskIdentity(); });
        EXPECT_EQ(Open(), kOk);
        if (m_worker)
            m_worker->Do([this] { Negotiate(); });
        EXPECT_EQ(Enable(), kOk);
        m_exposed = !host.TakeCalls("MC_TakeImage").empty() && !m_unplugged;

        Attempt attempt{.succeeded = std::ranges::count(Messages(), MSG_XFERREADY) != 0};
        if (attempt.succeeded)
        {
            if (fault.whenReady)
                fault.whenReady();
            attempt.images.push_back(FrameOf(NativePixels()));
            EXPECT_EQ(Pending(MSG_ENDXFER), 0);
        }
        EXPECT_EQ(Disable(), kOk);
        EXPECT_EQ(Close(), kOk);
        Messages();
        attempt.messages = boxes.Take();
        return attempt;
    }

    void Repair() override
    {
        for (const char* key : {"MC_TakeImage", "FDB_Open", "QGM_FilterEx", "PixelBytesMissing"})
            host.Tell(key, 0);
        host.Tell("MC_CheckVersion", TRUE);
        host.SetAutoPost("AutoPostXI=0");
        m_blocked.reset();
        m_unplugged = false;
    }

    bool CanTryAgain() override { return !m_exposed; }

    /// Every fault leaves the application its chance, so the copy in the ring folder is no excuse.
    bool IsOnDisk() override { return false; }

    DWORD KeepProductRunning() override
    {
        m_keepsSource = !m_worker;
        return GetCurrentProcessId();
    }

    void AskIdentity()
    {
        TW_IDENTITY identity{};
        EXPECT_EQ(Control(DAT_IDENTITY, MSG_GET, &identity), kOk);
        EXPECT_STREQ(identity.ProductName, "KORVEL Intraoral X-ray");
    }

    void Negotiate()
    {
        EXPECT_EQ(Query(ICAP_XFERMECH, MSG_GET), "{0 1 2} current 0 default 0");
        // The source's reader throws when the container ends before its value.
        const TW_UINT16 itemTypeAlone[] = {TWTY_UINT16};
        EXPECT_EQ(Set(ICAP_XFERMECH, TWON_ONEVALUE, AsBytes(itemTypeAlone)), Failure(TWCC_BADVALUE));
        EXPECT_EQ(Query(ICAP_XFERMECH), "0");
    }

    static phantom::Frame FrameOf(const std::string& pixels)
    {
        phantom::Frame frame = phantom::Flat(kWidth, kHeight, 0);
        if (pixels.size() == frame.pixels.size())
            std::ranges::transform(pixels, frame.pixels.begin(), [](uint8_t pixel) { return pixel; });
        return frame;
    }

    void UnplugSensor()
    {
        host.Tell("MC_TakeImage", kNoSensor);
        m_unplugged = true;
    }

    void SpoilFilter()
    {
        host.SetAutoPost("AutoPostXI=1\nFilterClassXI=1");
        host.Tell("QGM_FilterEx", 3);
    }

    void TransferToBlockedFolder()
    {
        const std::string folder = host.Folder() + "Scans\\";
        CreateFolders(folder);
        EXPECT_EQ(SetFile(folder + "image.bmp"), kOk);
        const BlockedFolder blocked{folder};
        EXPECT_EQ(Image(DAT_IMAGEFILEXFER, nullptr).first, TWRC_FAILURE);
    }

    void TransferToSmallBuffer()
    {
        char buffer[kWidth - 1];
        TW_IMAGEMEMXFER strip{.Memory = {TWMF_APPOWNS | TWMF_POINTER, sizeof buffer, buffer}};
        EXPECT_EQ(Image(DAT_IMAGEMEMXFER, &strip).first, TWRC_FAILURE);
    }

    std::optional<Worker> m_worker;
    bool m_keepsSource = false;
    bool m_exposed = false;
    bool m_unplugged = false;
    std::optional<BlockedFolder> m_blocked;
};

TEST_F(TwainRoad, Endures)
{
    Endure(*this);
}

class ReloadedTwainRoad : public TwainRoad
{
protected:
    ReloadedTwainRoad() : TwainRoad{AsSourceManagerUsesIt{}} {}
};

TEST_F(ReloadedTwainRoad, Endures)
{
    Endure(*this);
}

} // namespace
} // namespace omvi::endurance
