# Every outside dependency is found once, here.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(MOZJS REQUIRED IMPORTED_TARGET mozjs-102)
# httplib's cflags switch on TLS and compression in its header: they must reach every user.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

find_package(SQLite3 REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(pugixml REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Iconv)
# Texture encoding and decoding.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

# libzip's CMake config checks for its command-line tools; setup-deps installs them first.
find_package(libzip REQUIRED)

# Packet bodies: the Protocol Buffers wire format, read without generated code.
pkg_check_modules(PROTOBUF REQUIRED IMPORTED_TARGET protobuf)

find_path(RECAST_INCLUDE_DIR DetourNavMesh.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
add_library(recast_detour INTERFACE)
target_include_directories(recast_detour SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast_detour INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

# Debian's BulletConfig.cmake points at files it does not ship; the collision libraries are found by hand.
# Only the single-precision builds: the -float64 ones disagree with the headers' btScalar.
find_path(BULLET_INCLUDE_DIR btBulletCollisionCommon.h PATH_SUFFIXES bullet REQUIRED)
find_library(BULLET_COLLISION_LIBRARY BulletCollision REQUIRED)
find_library(BULLET_LINEARMATH_LIBRARY LinearMath REQUIRED)
add_library(bullet_collision INTERFACE)
target_include_directories(bullet_collision SYSTEM INTERFACE ${BULLET_INCLUDE_DIR})
target_link_libraries(bullet_collision INTERFACE ${BULLET_COLLISION_LIBRARY} ${BULLET_LINEARMATH_LIBRARY})

find_package(box2d CONFIG REQUIRED)
