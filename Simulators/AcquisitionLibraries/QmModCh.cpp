#include "Common/Image/Take.h"
#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"
#include "Platform/Com.h"
#include "Platform/CurrentFolder.h"
#include "Platform/GlobalBlock.h"
#include "Platform/MessageLoop.h"
#include "Platform/Text.h"
#include "Script.h"
#include "Simulators/Phantom/Radiograph.h"
#include "Simulators/Phantom/TestCard.h"

using namespace omvi;
using namespace omvi::acquisition;

namespace
{

std::string PatientText(HGLOBAL patient)
{
    const LockedBlock<> block{patient};
    ByteReader reader{block};
    const std::string name = reader.ReadText(33);
    const std::string firstName = reader.ReadText(33);
    const int year = reader.Read<uint16_t>();
    const int month = reader.Read<uint8_t>();
    const int day = reader.Read<uint8_t>();
    reader.Skip(21);
    return Format("%s/%s/%04d-%02d-%02d/%s", name.c_str(), firstName.c_str(), year, month, day,
                  reader.ReadText(22).c_str());
}

bool HasMessageFilter()
{
    ComPtr<IMessageFilter> filter;
    CoRegisterMessageFilter(nullptr, filter.GetAddressOf());
    CoRegisterMessageFilter(filter.Get(), nullptr);
    return filter;
}

/// Without its last bytes, where the script names a number of them.
HGLOBAL BlockOf(const ByteWriter& bytes, const std::string& missingKey)
{
    return GlobalBlock::CopyOf(bytes.View().first(bytes.Size() - Told(missingKey, 0))).Release();
}

phantom::Frame Scene()
{
    const int width = Told("Width", 48);
    const int height = Told("Height", 32);
    const int card = Told("TestCard", 0);
    return card != 0 ? phantom::TestCard(width, height, card) : phantom::Radiograph(width, height);
}

/// The phantom: 12-bit samples with a table that shows their negative or, for 24 bits, in a false colour. `biSizeImage`
/// and `biClrUsed` are as careless as the format allows.
void PutImage(tagTAKE& take)
{
    const phantom::Frame scene = Scene();
    const BITMAPINFOHEADER info{.biSize = sizeof info,
                                .biWidth = scene.width,
                                .biHeight = scene.height,
                                .biPlanes = 1,
                                .biBitCount = static_cast<WORD>(Told("Depth", 16)),
                                .biXPelsPerMeter = Told("XPelsPerMeter", 50000),
                                .biYPelsPerMeter = Told("YPelsPerMeter", 50000),
                                .biClrUsed = Told("Depth", 16) == 16 ? 4096u : 0u};
    ByteWriter header;
    header.WriteBytes(AsBytes(std::span{&info, 1}));
    for (int sample = 0; info.biBitCount == 16 && sample <= UINT16_MAX; ++sample)
        header.Write<uint16_t>(static_cast<uint16_t>(UINT16_MAX - 16 * std::min(sample, 4095)));

    ByteWriter rows;
    for (int y = scene.height - 1; y >= 0; --y)
    {
        for (int x = 0; x < scene.width; ++x)
            if (info.biBitCount == 16)
                rows.Write<uint16_t>(scene.At(x, y));
            else
                rows.WriteArray<uint8_t>(std::array<uint8_t, 3>{'B', 'G', static_cast<uint8_t>(scene.At(x, y) / 16)});
        rows.WriteZeros(-rows.Size() % 4);
    }
    take.hHeader = BlockOf(header, "HeaderBytesMissing");
    take.hBits = BlockOf(rows, "PixelBytesMissing");
}

/// A text that fills the field gets no NUL.
void PutText(std::span<char> field, const std::string& key, const std::string& otherwise)
{
    const std::string text = ToldText(key, otherwise);
    std::ranges::fill(field, '\0');
    text.copy(field.data(), field.size());
}

} // namespace

extern "C" WORD WINAPI MC_CheckVersion(WORD requested, WORD*)
{
    return Answer(__func__, std::to_string(requested), TRUE);
}

extern "C" WORD WINAPI MC_TakeImage(int a, HGLOBAL patient, HGLOBAL record, int b, HWND parent, int c, int d)
{
    const LockedBlock<tagTAKE> locked{record};
    tagTAKE& take = locked.front();
    const WORD answer =
        Answer(__func__, Format("%d, %s, %s/%s, %d, %s, %d, %d, %s in %s", a, PatientText(patient).c_str(), take.Make,
                                take.ClassicTakeType, b, IsWindow(parent) ? "window" : "no window", c, d,
                                HasMessageFilter() ? "filtered" : "unfiltered", CurrentFolder().c_str()));
    // As the dialog of a real take does.
    PumpMessages();

    PutImage(take);
    PutText(take.ClassicTakeType, "TakeType", take.ClassicTakeType);
    PutText(take.HW, "HW", "Phantom");
    PutText(take.AutoCorr, "AutoCorr", "");
    PutText(take.XRayParam, "XRayParam", "TXRay,120,kV,70,mA,7");
    PutText(take.SW, "SW", "");
    return answer;
}
