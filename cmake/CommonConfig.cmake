# One interface target carries the language standard, warnings and Qt safety
# macros; every target of the program links it privately. Tests link
# tarvel_test_options: the same standard and warnings, but string literals may
# convert to QString there.
add_library(tarvel_warnings INTERFACE)
target_compile_features(tarvel_warnings INTERFACE cxx_std_20)
target_compile_options(tarvel_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wold-style-cast -Wshadow=local -Wnon-virtual-dtor)
if(TARVEL_WERROR)
    target_compile_options(tarvel_warnings INTERFACE -Werror)
endif()
if(TARVEL_SANITIZE)
    target_compile_options(tarvel_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(tarvel_warnings INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(tarvel_warnings INTERFACE $<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>)

add_library(tarvel_test_options INTERFACE)
target_link_libraries(tarvel_test_options INTERFACE tarvel_warnings)

add_library(tarvel_options INTERFACE)
target_link_libraries(tarvel_options INTERFACE tarvel_warnings)
target_compile_definitions(tarvel_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_KEYWORDS
    QT_DISABLE_DEPRECATED_UP_TO=0x060400)
