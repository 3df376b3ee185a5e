// Through the platform layer, or names that only end like a file call.
// std::fopen would read the path in the code page.
std::FILE* file = platform_fopen(path, "rb");
bool gone = platform_remove_file(path);
int os9_rename(const char* from);
