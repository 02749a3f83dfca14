# The browser build (emscripten): the libraries the desktop finds with pkg-config come from the web
# cache's prefix (scripts/web.sh builds them), under the same target names, so that the rest of the
# build reads as it does for the desktop. WebGL 2 is OpenGL ES 3.0: the renderer's GLES path.
set(TOVREL_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the browser's libraries")
if(NOT TOVREL_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DTOVREL_WEB_PREFIX (scripts/web.sh build sets it)")
endif()
set(TOVREL_TESTS OFF CACHE BOOL "" FORCE)
set(TOVREL_BENCH OFF CACHE BOOL "" FORCE)

# The header-only libraries are Debian's own, seen through a folder of links: the host's /usr/include
# as a whole would bring its C library's headers in.
set(web_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(dir nlohmann glm tiny_gltf.h)
  file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${web_headers})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${web_headers})

function(tovrel_web_library name)
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  target_include_directories(PkgConfig::${name} INTERFACE ${ARGN})
endfunction()
tovrel_web_library(BULLET ${TOVREL_WEB_PREFIX}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE ${TOVREL_WEB_PREFIX}/lib/libbullet.a)
tovrel_web_library(FREETYPE ${TOVREL_WEB_PREFIX}/include/freetype2)
target_link_libraries(PkgConfig::FREETYPE INTERFACE ${TOVREL_WEB_PREFIX}/lib/libfreetype.a)
tovrel_web_library(HARFBUZZ ${TOVREL_WEB_PREFIX}/include/harfbuzz)
target_link_libraries(PkgConfig::HARFBUZZ INTERFACE ${TOVREL_WEB_PREFIX}/lib/libharfbuzz.a)
tovrel_web_library(SDL2 ${TOVREL_WEB_PREFIX}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${TOVREL_WEB_PREFIX}/lib/libSDL2_mixer.a ${TOVREL_WEB_PREFIX}/lib/libSDL2.a)
# "epoxy" on the web is WebGL 2 itself (src/platform/web/include/epoxy/gl.h).
tovrel_web_library(EPOXY ${CMAKE_SOURCE_DIR}/src/platform/web/include)
# TinyGLTF's implementation is compiled in (src/platform/web/TinyGltf.cpp): Debian ships it as a shared library.
add_library(TinyGLTF::TinyGLTF INTERFACE IMPORTED)
target_include_directories(TinyGLTF::TinyGLTF INTERFACE ${web_headers})
add_library(PkgConfig::LIBSECRET INTERFACE IMPORTED)
add_library(PkgConfig::EXPAT INTERFACE IMPORTED)
add_library(PkgConfig::GIO INTERFACE IMPORTED)
set(SDL2_MIXER_INCLUDE_DIRS ${TOVREL_WEB_PREFIX}/include/SDL2)
set(CURL_INCLUDE_DIRS "")

add_compile_definitions(TOVREL_GLES TOVREL_WEB)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The desktop's system services (the keyring, D-Bus, libcurl) have browser backends under web/.
set(TOVREL_PLATFORM_EXCLUDE
  "/platform/desktop/(DavMultistatus|DesktopNotifications|NetworkReachability|PicturesDir|SecretStore|WebDavLocation)\\.cpp$"
  "/platform/SharedLibrary\\.cpp$")

# The browser's services define the desktop classes' functions without the desktop's members' uses.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/web/WebServices.cpp PROPERTIES
  COMPILE_OPTIONS -Wno-unused-private-field)

# The page's program (tovrel.js, .wasm and the assets' package, cached by the browser in IndexedDB)
# and the same game for node (tovrel-node.js: the host's files as they are, for the stories).
function(tovrel_web_programs)
  # SDL's audio and timers call these JavaScript helpers, which this emscripten does not bring by
  # itself; the names start with '$', so they are handed over in a file, past the shell.
  set(helpers ${CMAKE_BINARY_DIR}/web-library-functions.json)
  file(WRITE ${helpers} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set(common -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFORCE_FILESYSTEM=1
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${helpers}")
  target_link_options(tovrel PRIVATE ${common} -sENVIRONMENT=web -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=callMain,FS,ENV" "-sEXPORTED_FUNCTIONS=_main"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    # The levels' proving routes beside the assets, as installed: "Show me" drives them.
    "--preload-file=${CMAKE_SOURCE_DIR}/tools/levels/routes@/tools/levels/routes"
    # The texts' catalogues, one a language, as a build has them.
    "--preload-file=${TOVREL_BUILD_LOCALE}@/locale" --use-preload-cache)
  set_target_properties(tovrel PROPERTIES SUFFIX ".js")
  set_property(TARGET tovrel APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Scenes/build.json)
  file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS languages REGEX "^[^#]")
  foreach(lang ${languages})
    set_property(TARGET tovrel APPEND PROPERTY LINK_DEPENDS ${TOVREL_BUILD_LOCALE}/${lang}/LC_MESSAGES/tovrel.mo)
  endforeach()
  add_dependencies(tovrel tovrel_catalogues)
  add_executable(tovrel-node ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  target_link_libraries(tovrel-node PRIVATE tovrel_app)
  target_link_options(tovrel-node PRIVATE ${common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  set_target_properties(tovrel-node PROPERTIES SUFFIX ".js")
endfunction()
