// Makes the Pwd line of WyQN3Update.ini. The password is read from the input, which keeps it off the command line.

#include "WyCryptFunc.h"

#include <array>
#include <iostream>

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2)
    {
        std::cerr << "Usage: WyCryptPwd PASSPHRASE\nReads a password and prints the Pwd line for WyQN3Update.ini.\n";
        return 2;
    }
    std::cerr << "Password: ";
    std::string password;
    std::array<char, 260> stored;
    if (!std::getline(std::cin, password) ||
        !omvi::CWyCryptFunc{arguments[1]}.EnCryptString(password.c_str(), stored.data(), stored.size()))
    {
        std::cerr << "The password is missing or too long.\n";
        return 1;
    }
    std::cout << "Pwd=" << stored.data() << "\n";
}
