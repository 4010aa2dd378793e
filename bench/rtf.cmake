# RTF load and save against unrtf; run by bench/rtf.sh.
add_executable(rtf_bench ${CMAKE_CURRENT_LIST_DIR}/rtf_bench.cpp)
target_link_libraries(rtf_bench PRIVATE dd_rtf Qt6::Gui)
