#pragma once

#include "Common/Dib/DibPair.h"
#include "Extension/hxlink/include/hxlink.h"
#include "Platform/Library.h"
#include "Platform/Module.h"
#include "Simulators/AcquisitionLibraries/Installation.h"
#include "Tests/Support/MessageBoxLog.h"

#include <gmock/gmock.h>

/// An export of the library that the test has loaded: `BRIDGE(SetType)(1)`.
#define BRIDGE(name) Export<decltype(HXLINK_##name)>("HXLINK_" #name)

namespace omvi
{

/// A freshly loaded hxlink.dll that is set to a fresh installation of VANTIRO.
class Bridge : public testing::Test
{
protected:
    static constexpr char kClient[] = "KORVELDS";

    Bridge()
    {
        host.Register(ProgramFolder());
        Reload();
    }

    ~Bridge() override { EXPECT_THAT(boxes.Take(), testing::IsEmpty()); }

    void Reload()
    {
        library.Reset();
        library = Library::Load("hxlink.dll");
    }

    template <class Function>
    Function* Export(const char* name) const
    {
        Function* function = nullptr;
        if (!library.Bind(function, name))
            throw std::runtime_error{std::string{name} + " is missing"};
        return function;
    }

    /// 0 for a success, else the last error.
    int Code(BOOL result) const { return result ? 0 : BRIDGE(GetLastError)(); }

    static std::string TextFrom(decltype(&HXLINK_GetPath) getter)
    {
        char text[2048] = "";
        EXPECT_TRUE(getter(text, sizeof text));
        return text;
    }

    /// Minus the last error for a failure.
    int NumberFrom(decltype(&HXLINK_GetType) getter) const
    {
        int value = 0;
        return getter(&value) ? value : -BRIDGE(GetLastError)();
    }

    acquisition::Installation host;
    MessageBoxLog boxes;
    WindowHandle parent = acquisition::MakeParentWindow();
    Library library;
};

} // namespace omvi
