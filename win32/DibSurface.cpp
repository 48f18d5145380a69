/*
 * Owns a DIB section that the program writes as memory and GDI reads as a bitmap; construction
 * throws unless both views exist.
 */
#include "win32/DibSurface.h"

#include <stdexcept>

namespace brikon::win32 {

DibSurface::DibSurface(int width, int height) : SurfaceWidth(width), SurfaceHeight(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (Handle == nullptr || bits == nullptr) {
        throw std::runtime_error("A drawing surface cannot be made");
    }
    Bits = static_cast<std::uint32_t*>(bits);
}

DibSurface::~DibSurface() {
    // This frees the pixel memory too, so pointers from Pixels() end here.
    DeleteObject(Handle);
}

std::uint32_t* DibSurface::Pixels() {
    GdiFlush();
    return Bits;
}

}  // namespace brikon::win32
