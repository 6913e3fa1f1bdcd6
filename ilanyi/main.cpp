#include <cstdio>

int main() {
    std::puts("i岚医");
    return 0;
}
