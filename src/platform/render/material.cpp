// Material description table and its named properties.
#include "platform/render/material.h"

namespace sky {

// Stores named floats and colours in two separate maps, so one name can hold a value of each kind.
// Getters return the caller's fallback for a name that was not set and add nothing to the map;
// setters overwrite or insert.
float MaterialProperties::GetFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

void MaterialProperties::SetFloat(std::string_view name, float value) {
    // The map's std::less<> lets find take the string_view as it is; a std::string is built only
    // for a new name.
    auto it = floats_.find(name);
    if (it == floats_.end())
        floats_.emplace(std::string(name), value);
    else
        it->second = value;
}

Color MaterialProperties::GetColor(std::string_view name, Color fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

void MaterialProperties::SetColor(std::string_view name, Color value) {
    auto it = colors_.find(name);
    if (it == colors_.end())
        colors_.emplace(std::string(name), value);
    else
        it->second = value;
}

const ClassInfo& Material::StaticInfo() {
    static const ClassInfo info =
        Describe<Material>("Material")
            .Field("shader", &Material::shader)
            .Field("color", &Material::color)
            .Computed("rotation", [](const Material& m) { return m.GetFloat("_Rotation"); });
    return info;
}

}  // namespace sky
