#pragma once

#include "Platform/Dialog.h"

namespace omvi
{

/// A modeless window of a source. Only the application ends it, by disabling the source.
class CTwainDialog : public Dialog
{
public:
    using Dialog::Dialog;

    void Create(HWND parent)
    {
        CreateModeless(parent);
        ShowWindow(Window(), SW_SHOW);
    }

protected:
    void OnOK() override {}
    void OnCancel() override {}
};

} // namespace omvi
