# One INTERFACE target carries the language level, warnings and hardening; every target links it.
option(ILANYI_WERROR "Treat warnings as errors" OFF)
option(ILANYI_SANITIZE "Build with AddressSanitizer and UBSan" OFF)

add_library(ilanyi_options INTERFACE)
target_compile_features(ilanyi_options INTERFACE cxx_std_20)
target_include_directories(ilanyi_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(ilanyi_options INTERFACE
    -Wall -Wextra -Wpedantic -finput-charset=UTF-8 -fexec-charset=UTF-8
    $<$<BOOL:${ILANYI_WERROR}>:-Werror>
    -fstack-protector-strong
    $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>
    -D_GLIBCXX_ASSERTIONS)
target_link_options(ilanyi_options INTERFACE -Wl,-z,relro,-z,now)
if(ILANYI_SANITIZE)
    target_compile_options(ilanyi_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(ilanyi_options INTERFACE -fsanitize=address,undefined)
endif()
