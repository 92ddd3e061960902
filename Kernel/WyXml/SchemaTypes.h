#pragma once

#include "XmlPointers.h"

#include <optional>
#include <string>

namespace omvi
{

/// The type of the global element of that name in the schema that is cached for the namespace. Where the cache has no
/// object model, the schema's document is read instead.
std::optional<SOMITEMTYPE> DeclaredType(const XmlSchemaCache& cache, const std::string& namespaceUri,
                                        const XmlDocument& schema, const std::string& elementName);

} // namespace omvi
