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
<context>
    <name>galop::CardOddsWindow</name>
    <message>
        <source>GALOP — This card&apos;s odds</source>
        <translation>GALOP — このカードのオッズ</translation>
    </message>
    <message>
        <source>This card&apos;s odds</source>
        <translation>このカードのオッズ</translation>
    </message>
    <message>
        <source>The bets of the card on the panel with their true chance and return per 10 staked. Bets returning more than 10 per 10 are worth more than they cost.</source>
        <translation>パネルのカードの賭けと、その真の確率、10 賭けたときの払戻。10 あたり 10 を超えて戻る賭けは、賭け金以上の値打ちがあります。</translation>
    </message>
    <message>
        <source>Bets of this card</source>
        <translation>このカードの賭け</translation>
    </message>
    <message>
        <source>State of the figures</source>
        <translation>数値の状態</translation>
    </message>
    <message>
        <source>True odds are switched off; only the card&apos;s own odds are shown.</source>
        <translation>真のオッズは切ってあります。カードのオッズだけを表示します。</translation>
    </message>
    <message>
        <source>Bets in bold green return more than they cost.</source>
        <translation>太字の緑の賭けは、賭け金より多く戻ります。</translation>
    </message>
</context>
<context>
    <name>galop::GameActions</name>
    <message>
        <source>S&amp;tatistics</source>
        <translation>成績(&amp;T)</translation>
    </message>
    <message>
        <source>Ctrl+H</source>
        <translation>Ctrl+H</translation>
    </message>
    <message>
        <source>Every race kept, how the bets did against their true odds</source>
        <translation>これまでのレースと、賭けが本当の確率に比べてどうだったか</translation>
    </message>
    <message>
        <source>This card&apos;s &amp;odds</source>
        <translation>このレースのオッズ(&amp;O)</translation>
    </message>
    <message>
        <source>List the 28 bets of this card with their true chance and return</source>
        <translation>このレースの28の賭けを、本当の確率と払い戻しとともに一覧</translation>
    </message>
    <message>
        <source>&amp;Replay last race</source>
        <translation>前のレースをもう一度見る(&amp;R)</translation>
    </message>
    <message>
        <source>Watch the last race again; no money moves</source>
        <translation>前のレースをもう一度見る。お金は動きません</translation>
    </message>
</context>
<context>
    <name>galop::GameShell</name>
    <message>
        <source>Statistics</source>
        <translation>成績</translation>
    </message>
    <message>
        <source>Export the history</source>
        <translation>記録の書き出し</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
</context>
<context>
    <name>galop::StatisticsWindow</name>
    <message>
        <source>When</source>
        <translation>日時</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>レース</translation>
    </message>
    <message>
        <source>Staked</source>
        <translation>賭け金</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>払戻</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1着</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2着</translation>
    </message>
    <message>
        <source>Credit</source>
        <translation>クレジット</translation>
    </message>
    <message>
        <source>GALOP — Statistics</source>
        <translation>GALOP — 成績</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>成績</translation>
    </message>
    <message>
        <source>Export the history</source>
        <translation>履歴の書き出し</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <source>Figures for this game and all games</source>
        <translation>このゲームと全ゲームの成績</translation>
    </message>
    <message>
        <source>This game</source>
        <translation>このゲーム</translation>
    </message>
    <message>
        <source>All games</source>
        <translation>全ゲーム</translation>
    </message>
    <message>
        <source>Hit rate and return by printed odds, all games</source>
        <translation>表示オッズ別の的中率と回収（全ゲーム）</translation>
    </message>
    <message>
        <source>Odds</source>
        <translation>オッズ</translation>
    </message>
    <message>
        <source>Stakes</source>
        <translation>賭け数</translation>
    </message>
    <message>
        <source>Hit rate</source>
        <translation>的中率</translation>
    </message>
    <message>
        <source>Return per 10</source>
        <translation>10 あたりの払戻</translation>
    </message>
    <message>
        <source>Luck against the true odds</source>
        <translation>真のオッズに対する運</translation>
    </message>
    <message>
        <source>Credit over this game&apos;s races</source>
        <translation>このゲームのレースごとのクレジット</translation>
    </message>
    <message>
        <source>Paid against expected, all games</source>
        <translation>払戻と期待値（全ゲーム）</translation>
    </message>
    <message>
        <source>Races played, newest first</source>
        <translation>走ったレース（新しい順）</translation>
    </message>
    <message>
        <source>&amp;Replay</source>
        <translation>再生(&amp;R)</translation>
    </message>
    <message>
        <source>Replay the chosen race</source>
        <translation>選んだレースを再生</translation>
    </message>
    <message>
        <source>&amp;Export CSV…</source>
        <translation>CSV 書き出し(&amp;E)…</translation>
    </message>
    <message>
        <source>Export the history as CSV</source>
        <translation>履歴を CSV で書き出す</translation>
    </message>
    <message>
        <source>&amp;Clear statistics…</source>
        <translation>成績を消去(&amp;C)…</translation>
    </message>
    <message>
        <source>Clear statistics</source>
        <translation>成績を消去</translation>
    </message>
    <message>
        <source>No history is kept in this run.</source>
        <translation>今回のプレイでは履歴を残しません。</translation>
    </message>
    <message>
        <source>Races</source>
        <translation>レース数</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>収支</translation>
    </message>
    <message>
        <source>Best credit</source>
        <translation>最高クレジット</translation>
    </message>
    <message>
        <source>Longest run of races with a payout</source>
        <translation>払戻のあったレースの最長連続</translation>
    </message>
    <message>
        <source>Win bets: hit rate</source>
        <translation>単勝: 的中率</translation>
    </message>
    <message>
        <source>Win bets: return per 10</source>
        <translation>単勝: 10 あたりの払戻</translation>
    </message>
    <message>
        <source>Pair bets: hit rate</source>
        <translation>連勝: 的中率</translation>
    </message>
    <message>
        <source>Pair bets: return per 10</source>
        <translation>連勝: 10 あたりの払戻</translation>
    </message>
    <message>
        <source>Expected by the true odds</source>
        <translation>真のオッズによる期待値</translation>
    </message>
    <message>
        <source>Paid on those stakes</source>
        <translation>その賭けへの払戻</translation>
    </message>
    <message>
        <source>Difference (95 % band)</source>
        <translation>差（95 % 範囲）</translation>
    </message>
    <message>
        <source>This game: %1
All games: %2</source>
        <translation>このゲーム: %1
全ゲーム: %2</translation>
    </message>
    <message>
        <source>Clear the statistics? Every race kept so far, of this game and all others, will be deleted.</source>
        <translation>成績を消去しますか？ このゲームも他のゲームも、これまでに残したレースがすべて削除されます。</translation>
    </message>
    <message>
        <source>The history could not be cleared.</source>
        <translation>履歴を消去できませんでした。</translation>
    </message>
    <message>
        <source>Exported to %1.</source>
        <translation>%1 に書き出しました。</translation>
    </message>
    <message>
        <source>Could not write %1; choose another place.</source>
        <translation>%1 に書き込めません。別の場所を選んでください。</translation>
    </message>
</context>
</TS>
