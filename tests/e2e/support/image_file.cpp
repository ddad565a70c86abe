/*
 * Decodes picture files into plain 32-bit pixels and writes such pixels out as PNG, both through
 * Windows Imaging Component. Each function sets up COM for its own duration and gives up at the
 * first step that fails. Decoding takes the format from the file's leading bytes and the pixels
 * from the system decoder, so the two results are found independently.
 */
#include "image_file.h"

#include <wincodec.h>

#include <string_view>

#include "win32/scoped.h"

namespace e2e {

namespace {

ImageFormat FormatOf(std::string_view bytes) {
    if (bytes.starts_with("BM")) return ImageFormat::bmp;
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return ImageFormat::png;
    if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return ImageFormat::gif;
    if (bytes.starts_with("\xFF\xD8\xFF")) return ImageFormat::jpeg;
    return ImageFormat::unknown;
}

// COM for the calling thread, for as long as the object lives.
class ComScope {
public:
    // S_FALSE, for a thread that already has COM initialised, counts as success and needs its own
    // CoUninitialize. A failed call, such as one on a thread with another threading model, must
    // not be balanced, hence the flag.
    ComScope() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope() {
        if (initialised_) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialised_;
};

}  // namespace

std::optional<DecodedImage> DecodeImage(const fs::path& file) {
    const std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return std::nullopt;

    // Declared before the interface pointers, so it is destroyed after them and COM outlasts their
    // use.
    const ComScope com;
    vistrel::win32::ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(factory.put()))))
        return std::nullopt;
    vistrel::win32::ComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromFilename(file.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                  decoder.put())))
        return std::nullopt;
    vistrel::win32::ComPtr<IWICBitmapFrameDecode> frame;
    // Only the first frame is read, so an animated GIF yields its first picture.
    if (FAILED(decoder->GetFrame(0, frame.put()))) return std::nullopt;
    vistrel::win32::ComPtr<IWICFormatConverter> converter;
    // Whatever the file stores, palette or 24-bit colour included, arrives as four bytes per pixel
    // with alpha, which the copy and the opacity check below rely on.
    if (FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return std::nullopt;
    UINT width = 0, height = 0;
    if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0) return std::nullopt;

    DecodedImage image{FormatOf(*bytes), {static_cast<int>(width), static_cast<int>(height), {}}, true};
    image.pixels.rows.resize(static_cast<std::size_t>(width) * height);
    if (FAILED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(image.pixels.rows.size() * 4),
                                     reinterpret_cast<BYTE*>(image.pixels.rows.data()))))
        return std::nullopt;
    for (Rgb& p : image.pixels.rows) {
        // The bytes B, G, R, A form a little-endian value with alpha on top, so it must be tested
        // before the mask clears it: 0x80112233 makes the picture not opaque and is stored as
        // 0x00112233.
        if ((p >> 24) != 0xFF) image.opaque = false;
        p &= 0x00FFFFFF;
    }
    return image;
}

bool WritePng(const fs::path& file, const Pixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return false;
    std::error_code error;
    // The error is not checked here, because without the folder the stream below cannot create its
    // file and the function returns false.
    fs::create_directories(file.parent_path(), error);

    const ComScope com;
    vistrel::win32::ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(factory.put()))))
        return false;
    vistrel::win32::ComPtr<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE)))
        return false;
    vistrel::win32::ComPtr<IWICBitmapEncoder> encoder;
    if (FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)))
        return false;
    vistrel::win32::ComPtr<IWICBitmapFrameEncode> frame;
    if (FAILED(encoder->CreateNewFrame(frame.put(), nullptr)) || FAILED(frame->Initialize(nullptr))) return false;
    const auto width = static_cast<UINT>(pixels.width);
    const auto height = static_cast<UINT>(pixels.height);
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
    // SetPixelFormat writes back the format the encoder will really use. If that differs, the rows
    // would not match the layout WritePixels expects.
    if (FAILED(frame->SetSize(width, height)) || FAILED(frame->SetPixelFormat(&format)) ||
        format != GUID_WICPixelFormat32bppBGR)
        return false;
    std::vector<Rgb> rows = pixels.rows;  // WritePixels takes a non-const buffer
    if (FAILED(frame->WritePixels(height, width * 4, static_cast<UINT>(rows.size() * 4),
                                  reinterpret_cast<BYTE*>(rows.data()))))
        return false;
    // The order matters: the frame has to be committed before the encoder, whose commit completes
    // the file.
    return SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace e2e
