// TextMesh description table.
#include "platform/render/text_mesh.h"

namespace sky {

// Builds the TextMesh field table once, on the first call, and returns that same table afterwards;
// each entry ties a field's name to its member pointer.
const ClassInfo& TextMesh::StaticInfo() {
    static const ClassInfo info = Describe<TextMesh>("TextMesh")
                                      .Field("text", &TextMesh::text)
                                      .Field("color", &TextMesh::color)
                                      .Field("characterSize", &TextMesh::characterSize)
                                      .Field("maxWidth", &TextMesh::maxWidth);
    return info;
}

}  // namespace sky
