/*
 * Implements the tile cache's hooks: layers are copied byte for byte in both directions, and
 * finished polygons get the flag that queries look for.
 */
#include "platform/navigation/tile_cache_support.hpp"

#include <DetourNavMeshBuilder.h>

#include <cstring>

namespace platform::nav {

dtStatus RawLayerCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                      const int maxCompressedSize, int* compressedSize) {
    // Checked before the copy, which would otherwise run past the buffer; an exact fit passes. On
    // failure the output size is not written.
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus RawLayerCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

void WalkableMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* /*polyAreas*/,
                                  unsigned short* polyFlags) {
    // The crowd's filter in NavigationSystem includes this flag; a polygon without it would be
    // closed to agents.
    for (int i = 0; i < params->polyCount; ++i) polyFlags[i] = kWalkableFlag;
}

}  // namespace platform::nav
