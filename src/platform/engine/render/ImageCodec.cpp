/*
 * Converts between PNG or JPEG bytes in memory and tightly packed 8-bit pixels. DecodeImage picks
 * the decoder by the leading bytes, and both decoders check the size against maxSize before they
 * allocate pixels and fill the output only on success. libpng reports failure by return value,
 * while libjpeg jumps out through JpegErrorExit. Each JPEG direction is therefore split in two: an
 * inner function holds the setjmp and the library calls, and its caller owns the buffers and
 * destroys the codec on either outcome.
 */
#include "platform/engine/render/ImageCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace engine::detail {

namespace {

bool IsPng(std::string_view bytes) {
  static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return bytes.size() >= 8 && std::memcmp(bytes.data(), kSig, 8) == 0;
}

// The casts matter where char is signed: the byte 0xFF would read as -1 and not equal 255.
bool IsJpeg(std::string_view bytes) {
  return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

// libjpeg reports fatal errors through error_exit; it must not return, so it jumps back to the caller's
// setjmp. Nothing with a destructor is created between the setjmp and the library calls.
struct JpegError {
  // Must stay the first member: libjpeg is given only this part's address, and JpegErrorExit casts
  // it back to the whole struct.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

// Replaces the handler that prints to stderr. Warnings about damaged data are neither shown nor
// turned into failures.
void JpegSilent(j_common_ptr, int) {}

bool DecodePng(std::string_view bytes, int maxSize, DecodedImage& out, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = image.message;
    return false;
  }
  // Each side is checked on its own: with maxSize 4096, a 5000x10 image is refused.
  if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSize) ||
      image.height > static_cast<png_uint_32>(maxSize)) {
    error = "image size " + std::to_string(image.width) + "x" + std::to_string(image.height) + " is out of range";
    png_image_free(&image);
    return false;
  }
  // Asks libpng to convert grey, palette and RGB images alike to four bytes a pixel.
  // PNG_IMAGE_SIZE depends on this format, so it has to be set first; a 2x3 image needs 24 bytes.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.channels = 4;
  out.jpeg = false;
  out.pixels = std::move(pixels);
  return true;
}

// Answers 0 on success, else the failure's text in err.message.
int JpegDecodeInto(jpeg_decompress_struct& info, JpegError& err, std::string_view bytes, int maxSize,
                   std::vector<std::uint8_t>& pixels, int& width, int& height) {
  // An error in a call below lands here a second time with 1. It is set before the create call
  // because that can fail as well.
  if (setjmp(err.jump)) return 1;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (info.image_width == 0 || info.image_height == 0 || info.image_width > static_cast<JDIMENSION>(maxSize) ||
      info.image_height > static_cast<JDIMENSION>(maxSize)) {
    std::snprintf(err.message, sizeof err.message, "image size %ux%u is out of range", info.image_width,
                  info.image_height);
    return 1;
  }
  // Goes between reading the header, which picks a default, and starting. Grey images then also
  // fill three bytes a pixel; a colour space libjpeg cannot convert to RGB ends in the error exit.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.data() + static_cast<std::size_t>(info.output_scanline) * static_cast<std::size_t>(width) * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return 0;
}

bool DecodeJpeg(std::string_view bytes, int maxSize, DecodedImage& out, std::string& error) {
  jpeg_decompress_struct info;
  JpegError err;
  // Zeroed so that jpeg_destroy_decompress finds a null memory manager, and does nothing, if
  // creation itself fails.
  std::memset(&info, 0, sizeof info);
  // Fills in every handler, so the two replacements have to come after it.
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegErrorExit;
  err.mgr.emit_message = JpegSilent;
  err.message[0] = '\0';
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
  const int failed = JpegDecodeInto(info, err, bytes, maxSize, pixels, width, height);
  jpeg_destroy_decompress(&info);
  if (failed != 0) {
    error = err.message;
    return false;
  }
  out.width = width;
  out.height = height;
  out.channels = 3;
  out.jpeg = true;
  out.pixels = std::move(pixels);
  return true;
}

int JpegEncodeInto(jpeg_compress_struct& info, JpegError& err, const std::uint8_t* rgb, int width, int height,
                   int quality, unsigned char*& buffer, unsigned long& size) {
  if (setjmp(err.jump)) return 1;
  jpeg_create_compress(&info);
  // With a null buffer libjpeg allocates its own and grows it as needed; the final pointer and
  // size are set when compression finishes.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Reads in_color_space and resets the quality, so the input fields go before it and
  // jpeg_set_quality after.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg takes non-const rows but only reads them.
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<std::size_t>(info.next_scanline) * static_cast<std::size_t>(width) * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return 0;
}

}  // namespace

bool EncodePng(const std::uint8_t* pixels, int width, int height, int channels, std::vector<std::uint8_t>& out) {
  out.clear();
  if (width <= 0 || height <= 0) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  // A channel count other than 3 is read as four bytes a pixel.
  image.format = channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // Runs the encoder once without storing anything to learn the size; the second run below fills
  // the buffer.
  if (!png_image_write_get_memory_size(image, size, 0, pixels, 0, nullptr)) return false;
  out.resize(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr)) {
    out.clear();
    return false;
  }
  out.resize(size);
  return true;
}

bool EncodeJpeg(const std::uint8_t* rgb, int width, int height, int quality, std::vector<std::uint8_t>& out) {
  out.clear();
  if (width <= 0 || height <= 0) return false;
  jpeg_compress_struct info;
  JpegError err;
  std::memset(&info, 0, sizeof info);
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegErrorExit;
  err.mgr.emit_message = JpegSilent;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const int failed = JpegEncodeInto(info, err, rgb, width, height, quality, buffer, size);
  jpeg_destroy_compress(&info);
  if (failed == 0 && buffer != nullptr) out.assign(buffer, buffer + size);
  // libjpeg allocated this with malloc, so it is released with free, after the copy. A null
  // pointer is allowed.
  std::free(buffer);
  return failed == 0;
}

bool DecodeImage(std::string_view bytes, int maxSize, DecodedImage& out, std::string& error) {
  if (IsPng(bytes)) return DecodePng(bytes, maxSize, out, error);
  if (IsJpeg(bytes)) return DecodeJpeg(bytes, maxSize, out, error);
  error = "not a PNG or JPEG image";
  return false;
}

}  // namespace engine::detail
