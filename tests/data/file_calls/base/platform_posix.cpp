// The platform layer itself calls the host.
std::FILE* platform_fopen(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }
