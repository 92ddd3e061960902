// Current Windows has only MSXML 6.0, so these tests run without 4.0. All other test programs run with it.

#include "Platform/Com.h"

#include <gtest/gtest.h>

namespace omvi
{
namespace
{

struct WithoutMsxml4 : testing::Environment
{
    void SetUp() override
    {
        for (const char* progId : {"Msxml2.DOMDocument.4.0", "Msxml2.XMLSchemaCache.4.0"})
        {
            const CLSID classId = ClassIdOf(progId);
            RegDeleteTreeA(HKEY_CLASSES_ROOT, ("CLSID\\" + GuidText(classId)).c_str());
            EXPECT_THROW(CreateInstance<IUnknown>(classId), ComError) << progId;
        }
    }
};

[[maybe_unused]] const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WithoutMsxml4);

} // namespace
} // namespace omvi
