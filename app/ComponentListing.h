#pragma once
// Prints every component type that files may name, with its fields and their default values,
// as one JSON-like line each: the reference a level author works from.
#include <ostream>

namespace engine {
class ComponentRegistry;
}

void PrintComponentListing(const engine::ComponentRegistry& registry, std::ostream& out);
