#include "ConfDialog.h"

#include "Common/Text/TextServerClient.h"
#include "Platform/File.h"
#include "Platform/Text.h"
#include "Platform/Window.h"

#include "Resource.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

namespace omvi
{
namespace
{

constexpr char kTextModule[] = "WyOMVIDuzuConf";
constexpr long kWarningText = 3;
constexpr int kBandWidth = 100;
constexpr int kBandFontHeight = 15;
constexpr int64_t kLevelLimit = 127;

constexpr int kTranslatedControls[] = {
    IDOK,
    IDCANCEL,
    IDC_OPTIMISATION_GROUP,
    IDC_AUTOPOST,
    IDC_CONTRAST_LABEL,
    IDC_BRIGHTNESS_LABEL,
    IDC_MARKER,
    IDC_16BIT,
    IDC_BINNING_GROUP,
    IDC_SOFTWARE_LABEL,
    IDC_HARDWARE_LABEL,
    IDC_HARDWARE_1X1,
    IDC_HARDWARE_2X2,
    IDC_SOFTWARE_1X1,
    IDC_SOFTWARE_2X2,
    IDC_SOFTWARE_3X3,
};
constexpr std::array kFilterLists{IDC_FILTER1, IDC_FILTER2, IDC_FILTER3};
constexpr std::array kFilterLabels{IDC_FILTER1_LABEL, IDC_FILTER2_LABEL, IDC_FILTER3_LABEL};
/// By filter class.
constexpr UINT kFilterNames[] = {IDS_NO_FILTER, IDS_CONTRAST_FILTER, IDS_SHARPENING_FILTER, IDS_NOISE_FILTER};
/// By binning, from 1.
constexpr int kHardwareRadios[] = {IDC_HARDWARE_1X1, IDC_HARDWARE_2X2};
constexpr int kSoftwareRadios[] = {IDC_SOFTWARE_1X1, IDC_SOFTWARE_2X2, IDC_SOFTWARE_3X3};

std::string Text(const TextServerScope& texts, UINT id)
{
    std::string text;
    texts->LoadText(text, id, kCaptionText);
    return text;
}

void Warn(UINT textId)
{
    TextServerScope
    {
        kTextModule, kLocalTextDatabase
        } -> ShowMessage(textId, kWarningText, MB_ICONEXCLAMATION);
}

void OpenManual()
{
    if (const std::string manual = ProgramFolder() + "Manual\\OMVI Manual.chm"; FileExists(manual))
        OpenDocument(manual);
}

} // namespace

CWyOMVIConfDlg::CWyOMVIConfDlg() : Dialog{IDD_CONF}, m_icon{LoadIconA(ThisModule(), MAKEINTRESOURCEA(IDR_MAINFRAME))} {}

void CWyOMVIConfDlg::OnInitDialog()
{
    for (const WPARAM size : {ICON_BIG, ICON_SMALL})
        SendMessageA(Window(), WM_SETICON, size, reinterpret_cast<LPARAM>(m_icon));
    CreateDesignArea();
    SetTexts();

    m_stored = SensorOptions::Load();
    if (m_stored)
        Show(*m_stored);
    else
    {
        Warn(IDS_NO_OPTIONS_MANAGER);
        ShowBinning(kHardwareRadios, 1);
        ShowBinning(kSoftwareRadios, 1);
    }
    EnableOptimisation();
}

void CWyOMVIConfDlg::CreateDesignArea()
{
    const BitmapHandle picture{static_cast<HBITMAP>(
        LoadImageA(ThisModule(), MAKEINTRESOURCEA(IDB_BAND), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))};
    FontHandle font{CreateFontA(kBandFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                OUT_STRING_PRECIS, CLIP_STROKE_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS,
                                "Arial")};
    m_designArea.CreateDesignArea(Window(), picture.Get(), kBandWidth, IDC_DESIGN_AREA, std::move(font));
}

void CWyOMVIConfDlg::SetTexts()
{
    const TextServerScope texts{kTextModule, kLocalTextDatabase};
    texts->TranslateWindow(Window(), IDD_CONF, kCaptionText);
    for (const int id : kTranslatedControls)
        texts->TranslateControl(Item(id), kCaptionText);
    for (size_t filter = 0; filter < kFilterLists.size(); ++filter)
    {
        SetItemText(kFilterLabels[filter], Text(texts, IDS_FILTER) + ' ' + std::to_string(filter + 1));
        for (const UINT name : kFilterNames)
            SendMessageA(Item(kFilterLists[filter]), CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(Text(texts, name).c_str()));
    }
    m_designArea.SetProperty5(Text(texts, IDS_DESCRIPTION));
}

void CWyOMVIConfDlg::Show(const SensorOptions& options)
{
    SetChecked(IDC_AUTOPOST, options.autoPost);
    for (size_t filter = 0; filter < kFilterLists.size(); ++filter)
        SendMessageA(Item(kFilterLists[filter]), CB_SETCURSEL, options.filterClasses[filter], 0);
    SetItemText(IDC_BRIGHTNESS, std::to_string(options.brightness));
    SetItemText(IDC_CONTRAST, std::to_string(options.contrast));
    ShowBinning(kHardwareRadios, options.hardwareBinning);
    ShowBinning(kSoftwareRadios, options.softwareBinning);
    EnableSoftwareBinning(options.hardwareBinning == 1);
    SetChecked(IDC_16BIT, options.sixteenBit);
    SetChecked(IDC_MARKER, options.orientationMarker);
}

SensorOptions CWyOMVIConfDlg::Edited() const
{
    SensorOptions options{
        .autoPost = IsChecked(IDC_AUTOPOST),
        .brightness = Level(IDC_BRIGHTNESS),
        .contrast = Level(IDC_CONTRAST),
        .hardwareBinning = ChosenBinning(kHardwareRadios).value_or(m_stored->hardwareBinning),
        .softwareBinning = ChosenBinning(kSoftwareRadios).value_or(m_stored->softwareBinning),
        .sixteenBit = IsChecked(IDC_16BIT),
        .orientationMarker = IsChecked(IDC_MARKER),
    };
    for (size_t filter = 0; filter < kFilterLists.size(); ++filter)
        options.filterClasses[filter] = static_cast<long>(SendMessageA(Item(kFilterLists[filter]), CB_GETCURSEL, 0, 0));
    return options;
}

void CWyOMVIConfDlg::OnOK()
{
    // After a failed load the controls do not show the settings, and must not replace them.
    if (m_stored)
        if (const SensorOptions::Saved saved = Edited().Save(); saved != SensorOptions::Saved::All)
            Warn(saved == SensorOptions::Saved::NoStore ? IDS_NO_OPTIONS_MANAGER : IDS_NOT_ALL_SAVED);
    End(IDOK);
}

void CWyOMVIConfDlg::OnCommand(int controlId, int notification)
{
    if ((controlId == IDC_BRIGHTNESS || controlId == IDC_CONTRAST) && notification == EN_KILLFOCUS)
        StepLevel(controlId, 0);
    if (notification != BN_CLICKED)
        return;
    if (controlId == IDC_AUTOPOST)
        EnableOptimisation();
    if (controlId == IDC_HARDWARE_1X1)
        EnableSoftwareBinning(true);
    if (controlId == IDC_HARDWARE_2X2)
    {
        ShowBinning(kSoftwareRadios, 1);
        EnableSoftwareBinning(false);
    }
}

std::optional<LRESULT> CWyOMVIConfDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HELP)
    {
        OpenManual();
        return TRUE;
    }
    if (message == WM_QUERYDRAGICON)
        return reinterpret_cast<LRESULT>(m_icon);
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == UDN_DELTAPOS)
    {
        // Without a range of its own, an up-down control counts down when its upper arrow is clicked.
        StepLevel(wParam == IDC_BRIGHTNESS_SPIN ? IDC_BRIGHTNESS : IDC_CONTRAST,
                  -reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
        return 0;
    }
    return std::nullopt;
}

void CWyOMVIConfDlg::EnableOptimisation()
{
    for (const int id : {IDC_FILTER1, IDC_FILTER2, IDC_FILTER3, IDC_BRIGHTNESS, IDC_CONTRAST})
        EnableItem(id, IsChecked(IDC_AUTOPOST));
}

void CWyOMVIConfDlg::EnableSoftwareBinning(bool enabled)
{
    for (const int id : kSoftwareRadios)
        EnableItem(id, enabled);
}

void CWyOMVIConfDlg::ShowBinning(std::span<const int> radios, long binning)
{
    for (long shown = 1; const int id : radios)
        SetChecked(id, shown++ == binning);
}

std::optional<long> CWyOMVIConfDlg::ChosenBinning(std::span<const int> radios) const
{
    const auto chosen = std::ranges::find_if(radios, [this](int id) { return IsChecked(id); });
    return chosen == radios.end() ? std::nullopt : std::optional<long>{chosen - radios.begin() + 1};
}

/// The brightness or contrast in an edit, moved by a step and kept within its limits.
long CWyOMVIConfDlg::Level(int editId, int step) const
{
    return static_cast<long>(std::clamp(int64_t{LeadingInt(ItemText(editId))} + step, -kLevelLimit, kLevelLimit));
}

void CWyOMVIConfDlg::StepLevel(int editId, int step)
{
    SetItemText(editId, std::to_string(Level(editId, step)));
}

} // namespace omvi
