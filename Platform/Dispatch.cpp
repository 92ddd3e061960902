#include "Platform/Dispatch.h"

namespace omvi
{
namespace
{

/// Takes over the texts of an exception that a server reported.
DispatchException TakeException(EXCEPINFO& exception)
{
    if (exception.pfnDeferredFillIn)
        exception.pfnDeferredFillIn(&exception);
    const std::string description = FromBstr(exception.bstrDescription);
    const std::string source = FromBstr(exception.bstrSource);
    for (const BSTR text : {exception.bstrSource, exception.bstrDescription, exception.bstrHelpFile})
        SysFreeString(text);
    return {FAILED(exception.scode) ? exception.scode : DISP_E_EXCEPTION, description, source};
}

} // namespace

VARIANT DispatchArgument::View()
{
    VARIANT view = m_value;
    if (m_variant)
    {
        view.vt = VT_BYREF | VT_VARIANT;
        view.pvarVal = m_variant;
    }
    else if (m_writeBack)
    {
        view.vt |= VT_BYREF;
        view.byref = &m_value.llVal;
    }
    return view;
}

void DispatchArgument::WriteBack() const
{
    if (m_writeBack)
        m_writeBack(m_value);
}

Dispatch Dispatch::Create(const std::string& progId)
{
    return Dispatch{CreateInstance<IDispatch>(ClassIdOf(progId)).Get()};
}

Dispatch Dispatch::Running(const std::string& progId)
try
{
    ComPtr<IUnknown> object;
    Check(GetActiveObject(ClassIdOf(progId), nullptr, object.GetAddressOf()));
    return Dispatch{Query<IDispatch>(object.Get()).Get()};
}
catch (const ComError&)
{
    return {};
}

_variant_t Dispatch::InvokeList(DISPID id, WORD kind, std::span<DispatchArgument> arguments) const
{
    if (!*this)
        throw ComError{E_POINTER};

    // Automation lists the last argument first.
    std::vector<VARIANT> views;
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument)
        views.push_back(argument->View());
    const bool isPut = kind == DISPATCH_PROPERTYPUT;
    DISPID valueName = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{views.data(), isPut ? &valueName : nullptr, static_cast<UINT>(views.size()), isPut};

    _variant_t result;
    EXCEPINFO exception{};
    UINT badArgument = 0;
    const HRESULT status = m_object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters,
                                            isPut ? nullptr : &result, &exception, &badArgument);
    // A server may fill an argument and still fail.
    for (const DispatchArgument& argument : arguments)
        argument.WriteBack();
    if (status == DISP_E_EXCEPTION)
        throw TakeException(exception);
    Check(status);
    return result;
}

} // namespace omvi
