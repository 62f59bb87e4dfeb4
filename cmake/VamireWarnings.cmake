# VAMIRE_PRODUCT_WARNINGS: what holds the product's code and its tests to a build
# without warnings, on top of -Wall -Wextra: any warning fails the compile (C and C++
# only: the resource compiler has no such option). The cross build's host
# tools compile the same code with the build machine's compiler in projects
# of their own, and use it too.
set(VAMIRE_PRODUCT_WARNINGS $<$<COMPILE_LANGUAGE:C,CXX>:-Werror>)
