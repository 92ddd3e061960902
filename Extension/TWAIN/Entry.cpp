#include "KorvelCapabilitySet.h"
#include "KorvelDevice.h"
#include "Platform/Boundary.h"
#include "TwainMainDialog.h"

namespace omvi
{
namespace
{

class CKorvelDSApp : public CTwainDSApp
{
public:
    CTwainCapabilitySet& GetCapabilitySet() override { return m_capabilities; }
    CTwainDevice& GetDevice() override { return m_device; }

private:
    CTwainMainDialog m_mainDialog{*this};
    CKorvelDevice m_device{*this, kSourceModel};
    CKorvelCapabilitySet m_capabilities;
};

} // namespace
} // namespace omvi

TW_UINT16 PASCAL DS_Entry(TW_IDENTITY* origin, TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, TW_MEMREF data)
{
    return omvi::ExportBoundary<TW_UINT16>(TWRC_FAILURE, [&] {
        static omvi::CKorvelDSApp application;
        return application.Dispatch(origin, group, type, message, data);
    });
}
