/*
 * Reads a PNG through libpng one row at a time. open() checks the signature and header and sets up
 * the conversions that bring each accepted picture to four bytes a pixel; readRow() then gives the
 * next row from the top, and finish() reads what follows the last one. All three share the Lib,
 * which frees libpng's structures and closes the file when the object goes.
 */
#include "engine/render/PngRows.h"

#ifdef KITCHEN_PNG_ROWS

#include <png.h>

#include <csetjmp>

namespace engine {

namespace {

// Not logged: the callers' whole-picture decoders read the file again and say what is wrong.
[[noreturn]] void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void pngWarning(png_structp, png_const_charp) {}

}  // namespace

struct PngRows::Lib {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Lib() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

PngRows::PngRows() : m_lib(std::make_unique<Lib>()) {}
PngRows::~PngRows() = default;

// Each call that enters libpng sets where a broken file jumps back to, and keeps nothing
// there that would need its destructor run.
PngRows::Open PngRows::open(std::FILE* file) {
    Lib& l = *m_lib;
    l.file = file;
    unsigned char signature[8];
    if (std::fread(signature, 1, 8, l.file) != 8 || png_sig_cmp(signature, 0, 8) != 0) return Open::kNotHandled;
    l.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!l.png) return Open::kNotHandled;
    l.info = png_create_info_struct(l.png);
    if (!l.info) return Open::kNotHandled;
    if (setjmp(png_jmpbuf(l.png))) return Open::kFailed;
    png_init_io(l.png, l.file);
    // The signature's eight bytes are already read, so libpng must be told to start after them.
    png_set_sig_bytes(l.png, 8);
    png_read_info(l.png, l.info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, type = 0, interlace = 0;
    png_get_IHDR(l.png, l.info, &w, &h, &depth, &type, &interlace, nullptr, nullptr);
    if (interlace != PNG_INTERLACE_NONE || w == 0 || h == 0 || w > 65535 || h > 65535) return Open::kNotHandled;
    const bool transparency = png_get_valid(l.png, l.info, PNG_INFO_tRNS) != 0;
    const bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(l.png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(l.png);
    if (transparency) png_set_tRNS_to_alpha(l.png);
    if (depth == 16) png_set_strip_16(l.png);
    if (depth < 8) png_set_packing(l.png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(l.png);
    // With no alpha in the file, a fourth byte of 255 is added: a 2-bit grey pixel becomes 8-bit
    // grey, then RGB, then RGBA.
    if (!alpha) png_set_filler(l.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(l.png, l.info);
    // readRow() writes this many bytes into a buffer of width * 4: a picture 100 wide must give
    // 400, or the row would not fit its layout.
    if (png_get_rowbytes(l.png, l.info) != static_cast<size_t>(w) * 4) return Open::kNotHandled;
    m_width = static_cast<int>(w), m_height = static_cast<int>(h);
    m_alpha = alpha;
    return Open::kDone;
}

bool PngRows::readRow(unsigned char* rgba) {
    Lib& l = *m_lib;
    if (!l.png) return false;
    // Set anew on each call: the jump point open() left belongs to a call that has returned.
    if (setjmp(png_jmpbuf(l.png))) return false;
    png_read_row(l.png, rgba, nullptr);
    return true;
}

bool PngRows::finish() {
    Lib& l = *m_lib;
    if (!l.png) return false;
    if (setjmp(png_jmpbuf(l.png))) return false;
    png_read_end(l.png, nullptr);
    return true;
}

}  // namespace engine

#endif
