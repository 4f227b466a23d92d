ls_tests(engine DIRS engine DEPS ls_engine)
ls_tests(tables DIRS tables DEPS ls_tables)
ls_tests(framework DIRS framework DEPS ls_framework)
ls_tests(profile DIRS profile DEPS ls_profile)
ls_tests(gameplay DIRS ${ls_game_folders} DEPS ls_game)  # tests/<game folder>/, one executable
ls_tests(scenario DIRS scenario LABEL scenario DEPS ls_game)
ls_tests(render DIRS render LABEL render DEPS ls_game)
ls_tests(soak DIRS soak LABEL soak DEPS ls_profile)
# The tree stays formatted: the check names every file that differs from .clang-format.
add_test(NAME FormatCheck COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-format.sh)
set_tests_properties(FormatCheck PROPERTIES LABELS lint)
# The install: a fresh prefix, the installed program run from there.
add_test(NAME Install.RunsFromItsPrefixWithItsOwnAssets
         COMMAND ${PROJECT_SOURCE_DIR}/tests/install/install-test.sh ${CMAKE_BINARY_DIR} ${CMAKE_COMMAND})
set_tests_properties(Install.RunsFromItsPrefixWithItsOwnAssets PROPERTIES LABELS scenario
                     ENVIRONMENT "ALSOFT_DRIVERS=null;LOOPSNAKE_ASSETS=")
# The layers hold: every include line follows cmake/layers.txt, and no library uses a symbol that
# only a library above it defines.
add_test(NAME LayerCheck.IncludesFollowTheLayerOrder COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-layers.py)
add_test(NAME LayerCheck.LibrariesUseOnlyThoseBelow COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-links.py ${CMAKE_BINARY_DIR})
set_tests_properties(LayerCheck.IncludesFollowTheLayerOrder LayerCheck.LibrariesUseOnlyThoseBelow PROPERTIES LABELS lint)
