#pragma once

#include "Common/DesignArea/DesignArea.h"
#include "Platform/Dialog.h"

#include "SensorOptions.h"

#include <span>

namespace omvi
{

/// Edits the `SensorOptions`. They are read when it opens and written on OK.
class CWyOMVIConfDlg : public Dialog
{
public:
    CWyOMVIConfDlg();

private:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int controlId, int notification) override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void SetTexts();
    void CreateDesignArea();
    void Show(const SensorOptions& options);
    SensorOptions Edited() const;

    void EnableOptimisation();
    void EnableSoftwareBinning(bool enabled);
    void ShowBinning(std::span<const int> radios, long binning);
    std::optional<long> ChosenBinning(std::span<const int> radios) const;
    long Level(int editId, int step = 0) const;
    void StepLevel(int editId, int step);

    const HICON m_icon;
    CWyDesignArea m_designArea;
    /// Nothing after a failed load.
    std::optional<SensorOptions> m_stored;
};

} // namespace omvi
