#pragma once
// DeclarationCheck: what a component declares in its Reflect beyond its values (references it
// cannot run without, components it needs beside it), checked once its file is fully loaded.
#include <string>

#include "engine/core/Fields.h"

namespace engine {

class Component;

using DeclarationFault = FieldFault;

// The first unmet declaration of `component`, or an empty fault. `files` names template files
// for the component's rules.
DeclarationFault CheckDeclarations(Component& component, const FileNamer& files);

}  // namespace engine
