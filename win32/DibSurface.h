#pragma once

#include <cstdint>

#include <windows.h>

namespace brikon::win32 {

// A 32-bit top-down DIB section: its pixels are 0xAARRGGBB words, the top line
// first, written directly; GDI shows them with BitBlt.
class DibSurface {
public:
    DibSurface(int width, int height);
    ~DibSurface();
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    int Width() const { return SurfaceWidth; }
    int Height() const { return SurfaceHeight; }
    // GDI may still be drawing into the section; call before touching the pixels.
    std::uint32_t* Pixels();
    const std::uint32_t* Pixels() const { return Bits; }
    HBITMAP Bitmap() const { return Handle; }

private:
    int SurfaceWidth{0};
    int SurfaceHeight{0};
    HBITMAP Handle{nullptr};
    std::uint32_t* Bits{nullptr};
};

}  // namespace brikon::win32
