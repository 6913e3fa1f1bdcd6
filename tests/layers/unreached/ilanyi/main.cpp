/*
 * Does nothing but include the home header and return success.
 */
#include "app/home/Home.h"

int main() {
    return 0;
}
