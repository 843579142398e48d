#pragma once

// How texts cross between the page's JavaScript and the core's WebAssembly: both ways through
// the module's memory and the browser's own UTF-8 decoder and encoder.

#include <emscripten/val.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// A text handed to the page as a view of the module's memory, which the page decodes at once
// with the browser's own UTF-8 decoder (far faster than embind's byte-by-byte copy of a
// std::string). The view holds until the next call.
inline emscripten::val text_view(std::string text) {
    static std::string kept;
    kept = std::move(text);
    return emscripten::val(emscripten::typed_memory_view(
        kept.size(), reinterpret_cast<const unsigned char*>(kept.data())));
}

template <auto F, typename... Args>
emscripten::val viewed(Args... args) {
    return text_view(F(args...));
}

// A text the page writes straight into the module's memory with the browser's own UTF-8
// encoder (TextEncoder.encodeInto): embind copies a JavaScript string into a std::string one
// character at a time, which for a plan file costs a tenth of the evaluation.
inline std::string& handed_text() {
    static std::string text;
    return text;
}

// Room for a text of at most `bytes` bytes: the address the page writes it to.
inline std::uintptr_t text_room(std::size_t bytes) {
    handed_text().resize(bytes);
    return reinterpret_cast<std::uintptr_t>(handed_text().data());
}

// F given the text the page wrote into the room, its first `bytes` bytes, and `args`.
template <auto F, typename... Args>
emscripten::val handed(std::size_t bytes, Args... args) {
    std::string& text = handed_text();
    text.resize(bytes);
    return text_view(F(text, args...));
}
