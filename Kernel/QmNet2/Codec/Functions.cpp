#include "QmNetData.h"

#include <algorithm>

namespace omvi
{
namespace
{

struct Function
{
    tagM4T_NETAPI_FUNCTION id;
    std::string_view name;
};

constexpr Function kFunctions[] = {
#define QMNET_FUNCTION(id, name) {name, #name},
#include "QmNetFunctions.inc"
#undef QMNET_FUNCTION
};

static_assert(std::ranges::adjacent_find(kFunctions, std::ranges::greater_equal{}, &Function::id) ==
                  std::end(kFunctions),
              "the ids ascend, so none is given twice");

} // namespace

tagM4T_NETAPI_FUNCTION CQmNetData::GetFunctionByString(std::string_view name)
{
    const Function* found = std::ranges::find(kFunctions, name, &Function::name);
    return found != std::end(kFunctions) ? found->id : TCP_NoFunction;
}

const char* CQmNetData::GetFunctionByID(uint16_t id)
{
    const Function* found = std::ranges::find(kFunctions, tagM4T_NETAPI_FUNCTION{id}, &Function::id);
    return found != std::end(kFunctions) ? found->name.data() : "Unbekannte NetAPI-Funktion";
}

} // namespace omvi
