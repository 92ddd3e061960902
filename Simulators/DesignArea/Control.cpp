// An ActiveX control with as much of OLE as it takes to be activated in a container's window.

#include "Band.h"

#include "Common/DesignArea/DesignAreaControl.h"
#include "Platform/ClassFactory.h"
#include "Platform/ComRegistration.h"
#include "Platform/DispatchServer.h"

namespace omvi::design_area
{
namespace
{

class Control : public DispatchServer, public IOleObject
{
public:
    STDMETHODIMP QueryInterface(REFIID id, void** result) override
    {
        return DispatchServer::QueryInterface(id, result);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return DispatchServer::AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return DispatchServer::Release(); }

    STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND parent, const RECT* place) override
    {
        if (verb != OLEIVERB_INPLACEACTIVATE || !place)
            return E_NOTIMPL;
        m_band.Open(parent, *place);
        return S_OK;
    }

    STDMETHODIMP Close(DWORD) override
    {
        m_band.Close();
        return S_OK;
    }

    STDMETHODIMP SetClientSite(IOleClientSite*) override { return S_OK; }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return S_OK; }
    STDMETHODIMP GetClientSite(IOleClientSite**) override { return E_NOTIMPL; }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHODIMP Update() override { return E_NOTIMPL; }
    STDMETHODIMP IsUpToDate() override { return E_NOTIMPL; }
    STDMETHODIMP GetUserClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

private:
    void* FindInterface(REFIID id) override
    {
        return id == IID_IOleObject ? static_cast<IOleObject*>(this) : DispatchServer::FindInterface(id);
    }

    std::span<const DispatchMember> Members() const override
    {
        static const DispatchMember kMembers[] = {
            {DesignAreaProperty::kBackColour, "BackColour", nullptr, &Control::SetBackColour},
            {DesignAreaProperty::kPicture, "Picture", nullptr, &Control::SetPicture},
            {DesignAreaProperty::kTextColour, "TextColour", nullptr, &Control::SetTextColour},
            {DesignAreaProperty::kAccentColour, "AccentColour", nullptr, &Control::SetAccentColour},
            {DesignAreaProperty::kText, "Text", nullptr, &Control::SetText},
            {DesignAreaProperty::kFont, "Font", nullptr, &Control::SetFont},
        };
        return kMembers;
    }

    void SetBackColour(long colour) { m_band.SetBackColour(colour); }
    void SetPicture(long bitmap) { m_band.SetPicture(static_cast<HBITMAP>(LongToHandle(bitmap))); }
    void SetTextColour(long colour) { m_band.SetTextColour(colour); }
    void SetAccentColour(long colour) { m_band.SetAccentColour(colour); }
    void SetText(const std::string& text) { m_band.SetText(text); }
    void SetFont(long font) { m_band.SetFont(static_cast<HFONT>(LongToHandle(font))); }

    Band m_band;
};

} // namespace
} // namespace omvi::design_area

STDAPI DllGetClassObject(REFCLSID classId, REFIID id, void** result)
{
    using namespace omvi;
    return classId == kDesignAreaClassId ? GetClassFactory(CreateComObject<design_area::Control>, id, result)
                                         : CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllRegisterServer()
{
    return omvi::ComBoundary([] {
        omvi::RegisterLibraryClass({omvi::kDesignAreaClassId, "VANTIROWY.DesignArea", "Design area"});
        return S_OK;
    });
}
