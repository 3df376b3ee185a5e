// Each call below takes a UTF-8 path as if it were in the code page.
#include <filesystem>
#include <fstream>
std::FILE* file = std::fopen(path.c_str(), "rb");
int gone = remove(path.c_str());
bool renamed = std::rename(a.c_str(), b.c_str()) == 0;
auto size = std::filesystem::file_size(path);
std::ofstream out(path);
HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
