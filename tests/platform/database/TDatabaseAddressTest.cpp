#include "platform/database/TDatabaseAddress.h"

#include "host/EDatabaseError.h"

#include <gtest/gtest.h>

namespace alinhavo {
namespace {

TEST(TDatabaseAddress, APathIsAFirebirdFileOfThisProcess)
{
    const auto address = TDatabaseAddress::Parse("dados/fabrica.fdb");
    EXPECT_EQ(address.server, TDatabaseServer::Firebird);
    EXPECT_TRUE(address.IsEmbedded());
    EXPECT_EQ(address.path, "dados/fabrica.fdb");
    EXPECT_EQ(address.Text(), "dados/fabrica.fdb");
}

TEST(TDatabaseAddress, AFirebirdServerHasHostPathAndLogin)
{
    const auto address = TDatabaseAddress::Parse("firebird://ana:se%40gredo@servidor:3051/srv/db/fabrica.fdb");
    EXPECT_FALSE(address.IsEmbedded());
    EXPECT_EQ(address.user, "ana");
    EXPECT_EQ(address.password, "se@gredo");
    EXPECT_EQ(address.host, "servidor");
    EXPECT_EQ(address.port, "3051");
    EXPECT_EQ(address.path, "/srv/db/fabrica.fdb");
    EXPECT_EQ(address.Text(), "firebird://servidor:3051/srv/db/fabrica.fdb");
}

TEST(TDatabaseAddress, AFirebirdServerMayHaveAnAliasAndNoLogin)
{
    const auto address = TDatabaseAddress::Parse("firebird://servidor/fabrica");
    EXPECT_EQ(address.host, "servidor");
    EXPECT_EQ(address.path, "fabrica");
    EXPECT_EQ(address.user, "");
    EXPECT_EQ(address.Text(), "firebird://servidor/fabrica");
}

TEST(TDatabaseAddress, APostgreSqlAddressIsKeptAndShownWithoutItsPassword)
{
    const auto address = TDatabaseAddress::Parse("postgresql://ana:segredo@servidor:5433/fabrica?sslmode=require");
    EXPECT_EQ(address.server, TDatabaseServer::PostgreSql);
    EXPECT_FALSE(address.IsEmbedded());
    EXPECT_EQ(address.name, "fabrica");
    EXPECT_EQ(address.uri, "postgresql://ana:segredo@servidor:5433/fabrica?sslmode=require");
    EXPECT_EQ(address.Text(), "postgresql://servidor:5433/fabrica");
}

TEST(TDatabaseAddress, WhatIsNoAddressIsRefused)
{
    for (const auto* text : {"", "mysql://servidor/x", "firebird://", "firebird://servidor", "firebird://servidor/",
             "firebird:///x/y", "postgresql://servidor"})
        EXPECT_THROW(TDatabaseAddress::Parse(text), EDatabaseError) << text;
}

} // namespace
} // namespace alinhavo
