#pragma once
// The two hooks DetourTileCache asks its user for, shared by the bake and the run-time mesh.
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

namespace platform::nav {

// Poly flag every walkable polygon carries; query filters include it.
constexpr unsigned short kWalkableFlag = 1;

// Tile layers are stored as they are: they are small, and the disk cache checks them as a whole.
// The tile cache does not check that a layer's data is as large as its header says; NavMesh
// checks every layer before handing it over.
class RawLayerCompressor final : public dtTileCacheCompressor {
public:
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

// Marks every polygon the tile cache builds as walkable.
class WalkableMeshProcess final : public dtTileCacheMeshProcess {
public:
    void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

}  // namespace platform::nav
