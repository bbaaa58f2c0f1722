<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>galop::BettingPanel</name>
    <message>
        <source>Race %1 start</source>
        <translation>第 %1 レース&#x3000;スタート</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>レースをやめる</translation>
    </message>
</context>
</TS>
