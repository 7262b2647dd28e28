#include "app/ComponentCatalog.h"

#include "engine/serialize/ComponentRegistry.h"

void RegisterAllComponents(engine::ComponentRegistry& registry) { (void)registry; }
