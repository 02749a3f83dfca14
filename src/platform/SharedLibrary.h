#pragma once
// SharedLibrary: a system library opened when the engine first needs it, not at the program's start.
// A library linked to the program is loaded (with every library it needs in turn) before main()
// runs, so before the window shows; the sound mixer and the WebDAV client bring dozens that the
// first picture does not need.
//
//   SharedLibrary lib({"libcurl.so.4"});
//   decltype(&curl_easy_init) easyInit = nullptr;
//   if (lib.open() && lib.find(easyInit, "curl_easy_init")) ...
#include <initializer_list>
#include <string>
#include <vector>

namespace tv {

class SharedLibrary {
public:
    // The names to try, in order (sonames: "libSDL2_mixer-2.0.so.0").
    explicit SharedLibrary(std::initializer_list<const char*> names);
    ~SharedLibrary() = default;  // kept open until the process ends: its code may still be running
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool open() const { return handle_ != nullptr; }
    // Why it is not open (the loader's words), or empty.
    const std::string& error() const { return error_; }

    // Sets `fn` to the library's function `symbol`; false (and `fn` null) if there is none.
    template <class F>
    bool find(F& fn, const char* symbol) const {
        fn = reinterpret_cast<F>(address(symbol));
        return fn != nullptr;
    }

private:
    void* address(const char* symbol) const;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace tv
