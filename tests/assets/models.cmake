# The model files that the asset maker writes; the test runs the maker and links its parts.
velkor_test(model_files_test ${CMAKE_CURRENT_LIST_DIR}/model_files_test.cpp)
target_link_libraries(model_files_test PRIVATE velkor_model_assets)
add_dependencies(model_files_test velkor-assets)
